#pragma once
// The profiles module's exported conversions between drawing points and
// (station, elevation) in a profile view, for the module's elements and the
// modules above. Each opens the view for read; a view that does not open
// gives the origin, or the zero vector.
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge.h"

// The drawing point of a (station, elevation) point, fault sub-views
// followed.
ZcGePoint3d tqpfGetAcadPoint(const ZcGePoint2d& stationElevation, const ZcDbObjectId& viewId);
// The (station, elevation) of a drawing point, fault sub-views followed.
ZcGePoint2d tqpfGetStElPoint(const ZcGePoint3d& point, const ZcDbObjectId& viewId);
// The drawing vector of a (station, elevation) change, without faults; not
// normalised.
ZcGeVector3d tqpfGetAcadVector(const ZcGeVector2d& vector, const ZcDbObjectId& viewId);
// The (station, elevation) change of a drawing vector, without faults.
ZcGeVector2d tqpfGetStElVector(const ZcGeVector3d& vector, const ZcDbObjectId& viewId);
// Installs the geology section border function (null removes it), which
// profile views ask when they find their elevation range.
void tqpfSetProfileGetGeologySectionBorderFunc(bool (*border)(const ZcDbObjectId& geologyData,
                                                              ZcGePoint2d& lower,
                                                              ZcGePoint2d& upper));
// The number as the working drawing's plain number value types it for
// editing.
CString tqpfDoubleToString(double value);
