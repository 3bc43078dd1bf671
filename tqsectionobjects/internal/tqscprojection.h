#pragma once
// What the projections of a sample line and the projection marks of a
// section view share: where a projected point object stands and how high,
// the network's own elevation at a crossing, the elevation of a named cross
// section or relief surface, and the values and points their labels show.
#include "tqstyles/tqrsprojectionsource.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"

class TqDbSampleLine;
class TqStFeatureData;
class ZcDbEntity;

namespace tqsc {

inline constexpr double kProjectionNoValue = -1e20;
// The label anchors of a projected point.
inline constexpr unsigned int kProjectionInsertion = 90;
inline constexpr unsigned int kProjectionViewTop = 91;
inline constexpr unsigned int kProjectionViewBottom = 92;
// The selection marker of every projection label.
inline constexpr long kProjectionLabelMarker = -2147483647L - 1;

// A host point, a block reference or a geo-point: its position and its
// elevation; false for any other object.
bool projectionPointOf(const ZcDbEntity* entity, ZcGePoint3d& position, double& elevation);

// The network rules of elevation types 0, 4 and 5 for an object of exactly
// the network class: the network's elevation where the line's offset lies
// (unchanged where the network gives none), raised by the pipe diameter of
// the span there (type 4) or by half of it (type 0). A span without pipe
// data, or none at all, adds nothing. False, `elevation` untouched, for any
// other object or type.
bool projectionNetworkElevation(const ZcDbEntity* entity, const TqDbSampleLine* line, double offset,
                                TqSt::ProjectionElevationType type, double& elevation);

// The elevation of the line's cross section named `name` at the offset;
// false where there is no such section or it has no elevation there.
bool projectionSectionElevation(const TqDbSampleLine* line, const CString& name, double offset,
                                double& elevation);

// The relief surface's elevation at the line's plan point of the offset,
// through the module's callback; false without one or where it finds none.
bool projectionSurfaceElevation(const TqDbSampleLine* line, const CString& name, double offset,
                                double& elevation);

// The ten values of a projection label and its three anchors, after
// emptying the feature data.
void projectionFeatureData(TqStFeatureData& featureData);

}  // namespace tqsc
