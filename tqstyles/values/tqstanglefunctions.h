#pragma once
// Degree-minute-second triples and radians; drawing directions (radians
// counter-clockwise from +X), azimuths (clockwise from north, +Y) and
// bearings (the acute angle from the north or south axis with a quadrant
// "СВ", "СЗ", "ЮВ" or "ЮЗ").
#include "wincore/cstring.h"

// The sign travels on the degrees: a negative angle under one degree cannot
// be written, and (0, 30, 0) is +0.5 degrees.
void tqstDgrMntSndToRadians(int degrees, int minutes, double seconds, double& radians);
void tqstRadiansToDgrMntSnd(double radians, int& degrees, int& minutes, double& seconds);
// baseAngle - s × angle (s = 1 clockwise, -1 not), in the current UCS when
// asked, brought into [0, 2π): (direction, false, π/2, true) is the azimuth
// of a drawing direction, and the same call turns an azimuth back.
double tqgeDirectionToAzimuth(double angle, bool useCurrentUcs, double baseAngle, bool clockwise);
double tqgeAzimuthToDirection(double angle, bool useCurrentUcs, double baseAngle, bool clockwise);
// A boundary belongs to the quadrant that follows clockwise: north is "СВ"
// with bearing 0, east "ЮВ" with π/2.
void tqgeAzimuthToBearing(double azimuth, double& bearing, CString& quadrant);
