#pragma once
// Stations (distances measured in plan) along any drawing curve for general
// labels and report tables: station and offset of a point and back, the
// number, kinds and geometry of a curve's segments, the elevation of a curve
// under a plan point, and the station and direction at a point or
// parameter. Host lines, arcs, lightweight and simple 3D polylines and the
// system's plan straight, plan curve and 3D polyline are understood; other
// curves go through the host's generic curve operations or are refused.
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgelineseg2d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class ZcDbCurve;

// toPoint: the point at (station, offset); else the station and offset of
// the point. False for a null curve, a curve with no plan, or a point or
// station off it.
bool tqgeConvertCurveStationOffset(const ZcDbCurve* curve, double& station, double& offset,
                                   ZcGePoint2d& point, bool toPoint);
// The number of segments (0 for a curve that has none to tell); the counters
// of straight and arc segments when given.
int tqgeGetCurveSegCount(const ZcDbCurve* curve, int* lineCount = nullptr, int* arcCount = nullptr);
// The segment holding the parameter (the end parameter belongs to the last
// segment): its kind (0 straight, 1 arc, 3 point, 4 empty), its plan line or
// arc, its stations and its elevations at both ends.
bool tqgeGetCurveSegType(const ZcDbCurve* curve, double param, int& segType, ZcGeLineSeg2d& line,
                         ZcGeCircArc2d& arc, double& startStation, double& endStation,
                         double& startElevation, double& endElevation);
// The z of the curve's point under the plan point; -1e20 when none.
double tqgeGetCurveElevationByPoint2d(const ZcDbCurve* curve, const ZcGePoint2d& point);
// The plan station at the point (moved onto the curve when it lies off it)
// and the plan direction there (not normalised).
bool tqgeGetCurveStationDirectionByPoint(const ZcDbCurve* curve, ZcGePoint2d& point,
                                         double& station, ZcGeVector2d& direction);
bool tqgeGetCurveStationDirectionByParam(const ZcDbCurve* curve, const double& param,
                                         double& station, ZcGeVector2d& direction);
// The same with the curve's plan projection already made (a decorator keeps
// one), for a caller asking at many parameters of one curve.
bool tqgeGetCurveStationDirectionByParam(const ZcDbCurve* curve, const ZcDbCurve* projected,
                                         const double& param, double& station,
                                         ZcGeVector2d& direction);
